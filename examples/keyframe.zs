# Keyframe and scaling controls. Pellam maps its input onto the value of a named keyframe of its
# container's animation (and, when asked, the keyframe's time); Sorrel maps its input onto the
# scaling of the chosen axes of its container.
load Elmora
load Pellam
load Sorrel
function $Show Elmora

# Pellam: an input of 0..3 becomes a keyframe value of 0..100, written with sixteen digits.
container $Show$Dial
function $Show$Dial Pellam field_id=dial
set $Show$Dial*FUNCTION*Pellam*keyframe = k1
set $Show$Dial*FUNCTION*Pellam*input_max = 3
set $Show$Dial*FUNCTION*Pellam*expose_time = 1
# The field is named after the keyframe; a second field carries its time.
set $Show*FUNCTION*Elmora*in = ON dial.k1 SET 1
expect-command-part *ANIMATION*KEY*$k1*VALUE SET 33.33333333333333
set $Show*FUNCTION*Elmora*in = ON dial.k1_time SET 2.5
expect-command-part *ANIMATION*KEY*$k1*TIME SET 2.5
# An empty input range is shown in the editor and nothing is sent.
set $Show$Dial*FUNCTION*Pellam*input_max = 0
set $Show$Dial*FUNCTION*Pellam*input = 5
expect-gui Bad input: Bad input range
expect-no-command

# Sorrel: 0..100 onto a scaling of 0..100 on x and z; y stays.
container $Show$Bar
set $Show$Bar*TRANSFORMATION*SCALING = 1 2 1
function $Show$Bar Sorrel field_id=size
set $Show$Bar*FUNCTION*Sorrel*control_y = 0
set $Show*FUNCTION*Elmora*in = ON size SET 25
expect $Show$Bar*TRANSFORMATION*SCALING = 25 2 25
# A new input range of 10..20 onto 1..3: an input of 25 lies beyond and scales by 4.
set $Show$Bar*FUNCTION*Sorrel*input_min = 10
set $Show$Bar*FUNCTION*Sorrel*input_max = 20
set $Show$Bar*FUNCTION*Sorrel*scale_min = 1
set $Show$Bar*FUNCTION*Sorrel*scale_max = 3
set $Show*FUNCTION*Elmora*in = ON size SET 25
expect $Show$Bar*TRANSFORMATION*SCALING = 4 2 4
# A value that is no number is refused and changes nothing.
set $Show*FUNCTION*Elmora*in = ON size SET big
expect $Show*FUNCTION*Elmora*error = Elmora error. Value 'big' refused: field id 'size' takes a number from 10 to 20.\n
expect $Show$Bar*TRANSFORMATION*SCALING = 4 2 4
