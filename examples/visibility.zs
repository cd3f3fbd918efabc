# Visibility controls: Delmar shows its container while a number lies in a range (or hides it,
# by its "Visibility in range" choice), Jessop hides its container on an empty or zero input,
# and Morven shows one of three sub-containers, "neg", "pos" or "zero", by the sign of a number.
load Elmora
load Delmar
load Jessop
load Morven
function $Show Elmora

# Delmar: the "record" badge shows for a temperature between -10 and 10.
container $Show$Badge
function $Show$Badge Delmar field_id=temperature
set $Show*FUNCTION*Elmora*in = ON temperature SET 4.5
expect $Show$Badge*ACTIVE = 1
set $Show*FUNCTION*Elmora*in = ON temperature SET 10.5
expect $Show$Badge*ACTIVE = 0
set $Show*FUNCTION*Elmora*in = ON temperature SET -10
expect $Show$Badge*ACTIVE = 1
# With "Hide" in range (from the next input on) a value in range hides it.
set $Show$Badge*FUNCTION*Delmar*visibility = 0
expect $Show$Badge*ACTIVE = 1
set $Show*FUNCTION*Elmora*in = ON temperature SET 3
expect $Show$Badge*ACTIVE = 0
# A value that is no number is refused and changes nothing.
set $Show*FUNCTION*Elmora*in = ON temperature SET 5 km
expect $Show*FUNCTION*Elmora*error = Elmora error. Value '5 km' refused: field id 'temperature' takes a number.\n
expect $Show$Badge*ACTIVE = 0

# Jessop: the name strip hides when there is no name, or a zero as a number.
text $Show$Name
function $Show$Name Jessop field_id=name
set $Show*FUNCTION*Elmora*in = ON name SET Ada
expect $Show$Name*ACTIVE = 1
set $Show*FUNCTION*Elmora*in = ON name SET 0
expect $Show$Name*ACTIVE = 0
set $Show*FUNCTION*Elmora*in = ON name SET 00
expect $Show$Name*ACTIVE = 1
set $Show*FUNCTION*Elmora*in = ON name SET
expect $Show$Name*ACTIVE = 0
# Treated as text, only an empty input hides.
set $Show$Name*FUNCTION*Jessop*treat_input_as_numerical = 0
set $Show*FUNCTION*Elmora*in = ON name SET 0
expect $Show$Name*ACTIVE = 1

# Morven: the trend arrow, up, down or level.
container $Show$Trend$neg
container $Show$Trend$pos
container $Show$Trend$zero
function $Show$Trend Morven field_id=trend
set $Show*FUNCTION*Elmora*in = ON trend SET -1.5
expect $Show$Trend$neg*ACTIVE = 1
expect $Show$Trend$pos*ACTIVE = 0
expect $Show$Trend$zero*ACTIVE = 0
set $Show*FUNCTION*Elmora*in = ON trend SET +2
expect $Show$Trend$neg*ACTIVE = 0
expect $Show$Trend$pos*ACTIVE = 1
set $Show*FUNCTION*Elmora*in = ON trend SET -.0
expect $Show$Trend$pos*ACTIVE = 0
expect $Show$Trend$zero*ACTIVE = 1
set $Show*FUNCTION*Elmora*in = ON trend SET rising
expect $Show*FUNCTION*Elmora*error = Elmora error. Value 'rising' refused: field id 'trend' takes a number.\n
expect $Show$Trend$zero*ACTIVE = 1
