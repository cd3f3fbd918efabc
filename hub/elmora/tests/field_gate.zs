# The hub holds every SET to the field it lists before anything reaches the control: a number
# must be finite and within the listed range, a text no longer than the parameter behind the
# field holds. A refused value sends nothing to the host and names the field in `error`.
load Ambrel
load Dorvik
load Jorunn
stub Yarbic function vis_con:int
function $Show Elmora

# The number control, listed float:0:100, its input a text parameter of 256 bytes.
text $Show$Votes 0
function $Show$Votes Wexley field_id=votes
# The scroll's wanted total time, listed float:0:10000.
geometry $Show$Credits Ambrel
expect-command 1 MAIN*CONFIGURATION*VIDEO*OUTPUT GET
# The switch control, listed integer:0:1000; its value goes by name to Yarbic.
container $Show$Side
function $Show$Side Yarbic
function $Show$Side Dorvik field_id=side
# The stop control, listed float:0:1000000.
send SCENE*STAGE ADD Intro
send 1 SCENE*STAGE*DIRECTOR*Intro*EVENT ADD 1 STOP
function $Show$Stop Jorunn field_id=hold director=Intro stoppoint=hold

set $Show*FUNCTION*Elmora*in = LIST
expect-log
expect $Show*FUNCTION*Elmora*result = 1:#8*elementData:scroll_elements::::List of scroll elements:location=1/2, location_id=#7\n1.scroll_alignment:#8*alignment:radio::::Scroll alignment:choices=None|Left/bottom|Center|Right/top\n1.scroll_autostart:#8*autostart:bool::::Auto start\n1.scroll_height:#8*height:float:0:10000::Scroll area height\n1.scroll_loop:#8*loop:bool::::Toggle looping\n1.scroll_mode:#8*mode:radio::::Scroll direction:choices=Up (roll)|Down|Left (crawl)|Right\n1.scroll_spacing:#8*spacing:float::::Global spacing\n1.scroll_speed:#8*speed:float:0:10000::Scroll speed\n1.scroll_start_pos:#8*startPos:float:-10000:10000::Start offset\n1.scroll_target_time:#8*targetTime:float:0:10000::Wanted total time\n1.scroll_width:#8*width:float:0:10000::Scroll area width\nhold:#22*FUNCTION*Plunkard*time:float:0:1000000::Stop\nside:#13*FUNCTION*Yarbic*vis_con:integer:0:1000::Side\nvotes:#4*FUNCTION*Wexley*input:float:0:100:256:Votes\n

set $Show*FUNCTION*Elmora*in = ON 1.scroll_target_time SET 3.4e38
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '3.4e38' refused: field id '1.scroll_target_time' takes a number from 0 to 10000.\n
expect-no-command
expect $Show$Credits*GEOM*targetTime = 0
set $Show*FUNCTION*Elmora*in = ON 1.scroll_target_time SET 120
expect $Show*FUNCTION*Elmora*error =
expect $Show$Credits*GEOM*targetTime = 120
expect-command 1 #8*targetTime SET 120
set $Show*FUNCTION*Elmora*in = ON 1.scroll_target_time SET nan
expect $Show*FUNCTION*Elmora*error = Elmora error. Value 'nan' refused: field id '1.scroll_target_time' takes a finite number from 0 to 10000.\n
expect $Show$Credits*GEOM*targetTime = 120

set $Show*FUNCTION*Elmora*in = ON side SET 3
expect $Show$Side*FUNCTION*Yarbic*vis_con = 3
expect-no-command
set $Show*FUNCTION*Elmora*in = ON side SET -5
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '-5' refused: field id 'side' takes a whole number from 0 to 1000.\n
expect $Show$Side*FUNCTION*Yarbic*vis_con = 3

set $Show*FUNCTION*Elmora*in = ON hold SET -4
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '-4' refused: field id 'hold' takes a number from 0 to 1000000.\n
expect-no-command

set $Show*FUNCTION*Elmora*in = ON votes SET 42
expect $Show$Votes*GEOM*TEXT = 42.00
expect-command 1 #4*FUNCTION*Wexley*input SET 42
set $Show*FUNCTION*Elmora*in = ON votes SET 1e999
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '1e999' refused: field id 'votes' takes a finite number from 0 to 100.\n
set $Show*FUNCTION*Elmora*in = ON votes SET 11111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111
expect $Show*FUNCTION*Elmora*error = Elmora error. Value of 257 bytes refused: field id 'votes' takes at most 256 bytes of UTF-8 text.\n
expect-no-command
expect $Show$Votes*GEOM*TEXT = 42.00
set $Show$Votes*FUNCTION*Wexley*verbatim = 1
set $Show*FUNCTION*Elmora*in = ON votes SET 0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001
expect $Show*FUNCTION*Elmora*error =
expect $Show$Votes*FUNCTION*Wexley*input = 0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001
