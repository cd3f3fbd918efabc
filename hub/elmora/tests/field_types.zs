# Every type LIST gives holds its values: each number of a pair or triplet against the range
# listed at its place, a radio field's value against its choices, a bool field's against 0 and
# 1, an integer field's against whole numbers. A refused value reaches nothing (no host command,
# nothing by name) and `error` names the field and what it takes; a malformed value the same.
load Ambrel
function $Show Elmora

# Halvor's position: only y exposed (-10 to 10); x and z are locked at their values 0 and 5.
container $Show$Box
set $Show$Box*TRANSFORMATION*POSITION = 0 0 5
function $Show$Box Halvor field_id=box active=1 position_y=1 position_y_min=-10 position_y_max=10
# Ulbrin's texture position (-1000 to 1000) and scaling (0 to 1000) go straight to the host.
container $Show$Logo
function $Show$Logo Ulbrin field_id=logo expose_image_pos=1 expose_image_scaling=1
geometry $Show$Credits Ambrel
expect-command 1 MAIN*CONFIGURATION*VIDEO*OUTPUT GET

set $Show*FUNCTION*Elmora*in = ON box.position SET 7 0 5
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '7 0 5' refused: field id 'box.position' takes three numbers separated by blanks, from 0 -10 5 to 0 10 5.\n
set $Show*FUNCTION*Elmora*in = ON box.position SET 0 2000000 5
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '0 2000000 5' refused: field id 'box.position' takes three numbers separated by blanks, from 0 -10 5 to 0 10 5.\n
set $Show*FUNCTION*Elmora*in = ON box.position SET 4,5,6
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '4,5,6' refused: field id 'box.position' takes three numbers separated by blanks, from 0 -10 5 to 0 10 5.\n
set $Show*FUNCTION*Elmora*in = ON box.position SET 0 nan 5
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '0 nan 5' refused: field id 'box.position' takes three numbers separated by blanks, from 0 -10 5 to 0 10 5.\n
set $Show*FUNCTION*Elmora*in = ON box.position SET 0 1
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '0 1' refused: field id 'box.position' takes three numbers separated by blanks, from 0 -10 5 to 0 10 5.\n
expect $Show$Box*TRANSFORMATION*POSITION = 0 0 5
set $Show*FUNCTION*Elmora*in = ON box.position SET 0 -10 5
expect $Show*FUNCTION*Elmora*error =
expect $Show$Box*TRANSFORMATION*POSITION = 0 -10 5

set $Show*FUNCTION*Elmora*in = ON box.active SET 2
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '2' refused: field id 'box.active' takes 0 or 1.\n
set $Show*FUNCTION*Elmora*in = ON box.active SET on
expect $Show*FUNCTION*Elmora*error = Elmora error. Value 'on' refused: field id 'box.active' takes 0 or 1.\n
expect $Show$Box*ACTIVE = 1
set $Show*FUNCTION*Elmora*in = ON box.active SET 0
expect $Show*FUNCTION*Elmora*error =
expect $Show$Box*ACTIVE = 0

set $Show*FUNCTION*Elmora*in = ON logo.image_scaling SET 1 -1
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '1 -1' refused: field id 'logo.image_scaling' takes two numbers separated by blanks, from 0.0 0.0 to 1000.0 1000.0.\n
set $Show*FUNCTION*Elmora*in = ON logo.image_position SET 5000 0
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '5000 0' refused: field id 'logo.image_position' takes two numbers separated by blanks, from -1000.0 -1000.0 to 1000.0 1000.0.\n
set $Show*FUNCTION*Elmora*in = ON logo.image_position SET 0x10 0
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '0x10 0' refused: field id 'logo.image_position' takes two numbers separated by blanks, from -1000.0 -1000.0 to 1000.0 1000.0.\n
expect-no-command
set $Show*FUNCTION*Elmora*in = ON logo.image_position SET 1000 -1000
expect $Show*FUNCTION*Elmora*error =
expect-command 1 #9*TEXTURE*POSITION SET 1000 -1000

set $Show*FUNCTION*Elmora*in = ON 1.scroll_mode SET 7
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '7' refused: field id '1.scroll_mode' takes the index of a choice, from 0 to 3 (Up (roll)|Down|Left (crawl)|Right).\n
set $Show*FUNCTION*Elmora*in = ON 1.scroll_mode SET Down
expect $Show*FUNCTION*Elmora*error = Elmora error. Value 'Down' refused: field id '1.scroll_mode' takes the index of a choice, from 0 to 3 (Up (roll)|Down|Left (crawl)|Right).\n
set $Show*FUNCTION*Elmora*in = ON 1.scroll_loop SET 2
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '2' refused: field id '1.scroll_loop' takes 0 or 1.\n
expect-no-command
expect $Show$Credits*GEOM*mode = 0
expect $Show$Credits*GEOM*loop = 0
set $Show*FUNCTION*Elmora*in = ON 1.scroll_mode SET 3
set $Show*FUNCTION*Elmora*in = ON 1.scroll_loop SET 1
expect $Show*FUNCTION*Elmora*error =
expect $Show$Credits*GEOM*mode = 3
expect $Show$Credits*GEOM*loop = 1
