# A float or integer field takes one number and nothing else: text in place of the number, text
# after it or a blank around it reaches no control (no host command, nothing applied) and
# `error` names the field and what it takes, whether the control would have refused the value in
# its log (Sorrel, Delmar), read some other number from it (the host's own parameters) or shown
# it as text (Wexley). A switch takes a list value by name; a pair or triplet takes blanks or
# tabs between its numbers and nothing after them.
stub Yarbic function vis_con:int
load Ambrel
function $Show Elmora
text $Show$Votes 0
function $Show$Votes Wexley field_id=votes suffix=%
container $Show$Bar
function $Show$Bar Sorrel field_id=size
container $Show$Badge
function $Show$Badge Delmar field_id=temperature
container $Show$Switch
function $Show$Switch Yarbic
function $Show$Switch Dorvik field_id=switch
container $Show$Box
function $Show$Box Halvor field_id=box position_y=1 position_y_min=-10 position_y_max=10 position_x=1 position_z=1
geometry $Show$Credits Ambrel
expect-command 1 MAIN*CONFIGURATION*VIDEO*OUTPUT GET

set $Show*FUNCTION*Elmora*in = ON size SET big
expect $Show*FUNCTION*Elmora*error = Elmora error. Value 'big' refused: field id 'size' takes a number from 0 to 100.\n
set $Show*FUNCTION*Elmora*in = ON size SET 5 km
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '5 km' refused: field id 'size' takes a number from 0 to 100.\n
set $Show*FUNCTION*Elmora*in = ON size SET \s5
expect $Show*FUNCTION*Elmora*error = Elmora error. Value ' 5' refused: field id 'size' takes a number from 0 to 100.\n
set $Show*FUNCTION*Elmora*in = ON temperature SET 5 km
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '5 km' refused: field id 'temperature' takes a number.\n
set $Show*FUNCTION*Elmora*in = ON temperature SET warm
expect $Show*FUNCTION*Elmora*error = Elmora error. Value 'warm' refused: field id 'temperature' takes a number.\n
set $Show*FUNCTION*Elmora*in = ON votes SET 12/5
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '12/5' refused: field id 'votes' takes a number from 0 to 100.\n
set $Show*FUNCTION*Elmora*in = ON 1.scroll_width SET 300px
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '300px' refused: field id '1.scroll_width' takes a number from 0 to 10000.\n
set $Show*FUNCTION*Elmora*in = ON switch SET 2 items
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '2 items' refused: field id 'switch' takes a whole number from 0 to 1000.\n
set $Show*FUNCTION*Elmora*in = ON switch SET 2.0
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '2.0' refused: field id 'switch' takes a whole number from 0 to 1000.\n
expect-no-command
expect $Show$Votes*GEOM*TEXT = 1.00%
expect $Show$Badge*ACTIVE = 1
expect $Show$Switch*FUNCTION*Yarbic*vis_con = 0
expect $Show$Credits*GEOM*width = 500

set $Show*FUNCTION*Elmora*in = ON size SET 50
expect $Show*FUNCTION*Elmora*error =
set $Show*FUNCTION*Elmora*in = ON temperature SET 50
expect $Show*FUNCTION*Elmora*error =
expect $Show$Badge*ACTIVE = 0
set $Show*FUNCTION*Elmora*in = ON votes SET 12.5
expect $Show*FUNCTION*Elmora*error =
expect $Show$Votes*GEOM*TEXT = 12.50%
set $Show*FUNCTION*Elmora*in = ON 1.scroll_width SET 300
expect $Show*FUNCTION*Elmora*error =
expect $Show$Credits*GEOM*width = 300
expect-command 1 #7*FUNCTION*Sorrel*input SET 50
expect-command 1 #9*FUNCTION*Delmar*input SET 50
expect-command 1 #4*FUNCTION*Wexley*input SET 12.5
expect-command 1 #20*width SET 300

# A switch counts the elements of a list value; what is no list it refuses in `error` itself.
set $Show*FUNCTION*Elmora*in = ON switch SET 3
expect $Show*FUNCTION*Elmora*error =
expect $Show$Switch*FUNCTION*Yarbic*vis_con = 3
set $Show*FUNCTION*Elmora*in = ON switch SET <entry><element/><element/></entry>
expect $Show*FUNCTION*Elmora*error =
expect $Show$Switch*FUNCTION*Yarbic*vis_con = 2
set $Show*FUNCTION*Elmora*in = ON switch SET <entry><element>
expect $Show*FUNCTION*Elmora*error = Elmora error. Field id 'switch' refused the value: Dorvik: invalid value "<entry><element>".\n
expect $Show$Switch*FUNCTION*Yarbic*vis_con = 2

# Blanks or tabs between the numbers of a triplet, nothing after them.
set $Show*FUNCTION*Elmora*in = ON box.position SET 1 2 3 4
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '1 2 3 4' refused: field id 'box.position' takes three numbers separated by blanks, from -1000000 -10 -1000000 to 1000000 10 1000000.\n
expect-no-command
set $Show*FUNCTION*Elmora*in = ON box.position SET 1\t2 \t3
expect $Show*FUNCTION*Elmora*error =
expect $Show$Box*TRANSFORMATION*POSITION = 1 2 3

# "SET" alone sets the empty value, which is no number either.
set $Show*FUNCTION*Elmora*in = ON temperature SET
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '' refused: field id 'temperature' takes a number.\n
expect-no-command
