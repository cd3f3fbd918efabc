# Container, image and clock controls. Halvor exposes its container's visibility, geometry and
# transformation triplets (each axis with its range, or locked at its value); Ulbrin sets its
# container's texture image, falling back to an invisible image of its own; Orrin drives the clock
# of its container's clock geometry with comma-separated clock commands.
load Elmora
load Halvor
load Ulbrin
load Orrin
function $Show Elmora

# Halvor: visibility, geometry and position. Of the position only y is exposed, between -10
# and 10; the field's range locks x and z at their values for the control application.
container $Show$Box
function $Show$Box Halvor field_id=box
set $Show$Box*FUNCTION*Halvor*active = 1
set $Show$Box*FUNCTION*Halvor*geom = 1
set $Show$Box*FUNCTION*Halvor*position_y = 1
set $Show$Box*FUNCTION*Halvor*position_y_min = -10
set $Show$Box*FUNCTION*Halvor*position_y_max = 10
set $Show*FUNCTION*Elmora*in = ON box.active SET 0
expect $Show$Box*ACTIVE = 0
set $Show*FUNCTION*Elmora*in = ON box.active SET 1
expect $Show$Box*ACTIVE = 1
set $Show*FUNCTION*Elmora*in = ON box.position SET 0 4.5 0
expect $Show$Box*TRANSFORMATION*POSITION = 0 4.5 0
set $Show*FUNCTION*Elmora*in = ON box.position GET
expect $Show*FUNCTION*Elmora*result = 0 4.5 0
# A triplet takes three numbers, each within the range listed at its place: the hub refuses
# anything else and says what the field takes.
set $Show*FUNCTION*Elmora*in = ON box.position SET 4,5,6
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '4,5,6' refused: field id 'box.position' takes three numbers separated by blanks, from 0 -10 0 to 0 10 0.\n
set $Show*FUNCTION*Elmora*in = ON box.position SET 1 4.5 0
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '1 4.5 0' refused: field id 'box.position' takes three numbers separated by blanks, from 0 -10 0 to 0 10 0.\n
expect $Show$Box*TRANSFORMATION*POSITION = 0 4.5 0
# The geometry field takes a geometry location.
set $Show*FUNCTION*Elmora*in = ON box.geom SET BUILT_IN*GEOM*Rectangle
expect $Show$Box*GEOM*width = 100

# Ulbrin: an image that does not exist shows the transparent image it makes for itself; the
# texture's position and scaling are fields of their own.
container $Show$Logo
function $Show$Logo Ulbrin field_id=logo
set $Show$Logo*FUNCTION*Ulbrin*expose_image_pos = 1
set $Show$Logo*FUNCTION*Ulbrin*expose_image_scaling = 1
set $Show*FUNCTION*Elmora*in = ON logo SET missing.tga
expect $Show$Logo*TEXTURE*IMAGE = control_image_invisible
set $Show*FUNCTION*Elmora*in = ON logo.image_position SET 0.5 -2
set $Show*FUNCTION*Elmora*in = ON logo.image_scaling SET 3 4
expect $Show$Logo*TEXTURE*POSITION = 0.5 -2
expect $Show$Logo*TEXTURE*SCALING = 3 4

# Orrin: the countdown clock 2 shown by the clock geometry.
geometry $Show$Countdown Clock
set $Show$Countdown*GEOM*clock = 2
function $Show$Countdown Orrin field_id=countdown
set $Show*FUNCTION*Elmora*in = ON countdown SET *TIME SET 10,*LIMIT SET 60, STOP,UPDATE_TEXT ready,START
# Each command goes to the clock's generator without the blanks around it.
expect-command-part  STOP
expect $Show$Countdown*GEOM*text = ready
# Only clock commands reach the clock: a value with anything else is refused whole.
set $Show*FUNCTION*Elmora*in = ON countdown SET *TIME SET 5,$Other*ACTIVE SET 0
expect-command-part *FUNCTION*Orrin*input SET *TIME SET 5,$Other*ACTIVE SET 0
expect-no-command
expect $Show*FUNCTION*Elmora*error = Orrin error. Not a clock command: '$Other*ACTIVE SET 0'.  Value: '*TIME SET 5,$Other*ACTIVE SET 0'\n
# Reading the field gives the clock's state back as commands; with the limit exposed and the
# action "Set & Start", a value that sets the clock as it stands.
set $Show$Countdown*FUNCTION*Orrin*expose_limit = 1
set $Show$Countdown*FUNCTION*Orrin*action = 1
set $Show*FUNCTION*Elmora*in = ON countdown GET
expect $Show*FUNCTION*Elmora*result = *TIME SET 10,*LIMIT SET 60,START
