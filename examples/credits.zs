# The credit scroll: Ambrel, a geometry plug-in, rolls a list of elements up through its area.
# Here the designer has put the names under the scroll's "base_elements" group (each a container
# with a text, 10 x 20 a character here); "Initialize" takes them in as the scroll's elements.
# The element function AmbrelElement carries an element's ease points: the title pauses for a
# second in the middle of the area, and the star's name stops there until continued.
load Ambrel
# The element function is an outside plug-in; only its parameters matter here.
stub AmbrelElement function prototype:string spaceBefore:float spaceAfter:float ease0_enabled:bool ease0_id:string ease0_out_length:float ease0_in_length:float ease0_pause_time:float ease0_element_alignment:float ease0_screen_alignment:float
geometry $Credits Ambrel
# The first field makes the scroll's groups: prototypes, base elements, active elements.
fields 1

text $Credits$base_elements$Title The Cast
function $Credits$base_elements$Title AmbrelElement ease0_enabled=1 ease0_id=hold ease0_pause_time=1 ease0_out_length=0.000001 ease0_in_length=0.000001 ease0_element_alignment=0.5 ease0_screen_alignment=0.5
text $Credits$base_elements$Ada Ada Lovelace
text $Credits$base_elements$Charles Charles Babbage
text $Credits$base_elements$Star Grace Hopper
function $Credits$base_elements$Star AmbrelElement ease0_enabled=1 ease0_id=stop ease0_pause_time=-1 ease0_out_length=0.000001 ease0_in_length=0.000001 ease0_element_alignment=0.5 ease0_screen_alignment=0.5 spaceBefore=40
text $Credits$base_elements$Alan Alan Turing
send $Credits*GEOM*init INVOKE
# Two fields measure and lay the elements out; the content waits below the area.
fields 2
tree
expect $Credits*GEOM*currentPos = 0
expect $Credits*GEOM*totalTime = 6.96

# Start: two pixels a field.
set $Credits*GEOM*speed = 2
send $Credits*GEOM*start INVOKE
fields 1
expect $Credits*GEOM*currentPos = 2
# The title's middle reaches the middle of the area at 197.5: the scroll halts at the first
# step that gets there, for one second (50 fields), and rolls on.
fields 100
expect $Credits*GEOM*currentPos = 198
fields 49
expect $Credits*GEOM*currentPos = 200
fields 2
expect $Credits*GEOM*currentPos = 204
# The star stops the scroll at 297.5 until it is continued.
fields 300
expect $Credits*GEOM*currentPos = 298
send $Credits*GEOM*continue INVOKE
fields 1
expect $Credits*GEOM*currentPos = 300
# Stop and continue by hand.
send $Credits*GEOM*stop INVOKE
fields 10
expect $Credits*GEOM*currentPos = 300
send $Credits*GEOM*continue INVOKE
fields 10
expect $Credits*GEOM*currentPos = 320
# The roll as it stands now: a box for each character of the names in view.
render 640 360 credits.png
