# The tools: small plug-ins that designers put on containers.
#   Nyland   runs host commands whenever its container's bounding box changes size
#   Ormond   writes its text into the container's text in upper or lower case
#   Perrin   shows the system time (or another zone's) in a format of its own
#   Vanter   sizes a rectangle to the box of the container just before it, and aligns it
#   Umbrel   deletes its container's sub-containers at the press of a button
load Nyland
load Ormond
load Perrin
load Vanter
load Umbrel

# Nyland: a backing plate that follows the width of a caption (each character 10 x 20 here).
text $Caption
container $Plate
function $Caption Nyland
set $Caption*FUNCTION*Nyland*commands = %container[$Plate]*TRANSFORMATION*POSITION SET %dx/2 %dy*-1 0\n%container[$Plate]*ACTIVE SET %xbool
set $Caption*GEOM*TEXT = Goal!
fields 1
expect-command-part *TRANSFORMATION*POSITION SET 25.000000 -20.000000 0
expect $Plate*TRANSFORMATION*POSITION = 25 -20 0
expect $Plate*ACTIVE = 1
# An empty caption has no width: the plate goes off.
set $Caption*GEOM*TEXT =
fields 1
expect $Plate*ACTIVE = 0

# Ormond: case conversion (0 upper, 1 lower, 2 as it is).
text $Title
function $Title Ormond
set $Title*FUNCTION*Ormond*text = Final Score
expect $Title*GEOM*TEXT = FINAL SCORE
set $Title*FUNCTION*Ormond*text_case = 1
expect $Title*GEOM*TEXT = final score
# The parameter keeps what it was given.
expect $Title*FUNCTION*Ormond*text = Final Score

# Perrin (registered as Wilmorth): the clock fixed at Monday 9 March 2009, 14:05:09 UTC.
env ZEL_SYSTEM_TIME 1236607509
text $Clock
function $Clock Perrin
# A zone of its own, so that the machine's zone does not matter.
set $Clock*FUNCTION*Wilmorth*tz = UTC0
fields 1
expect $Clock*GEOM*TEXT = 14:05:09
set $Clock*FUNCTION*Wilmorth*FORMAT = A, D. B Y, i:M p
fields 1
expect $Clock*GEOM*TEXT = Monday, 9. March 2009, 2:05 PM

# Vanter: a rectangle behind the name before it, 10 wider on each side, aligned left.
text $Lower$Name Ada Lovelace
geometry $Lower$Back Rectangle
function $Lower$Back Vanter
set $Lower$Back*FUNCTION*Vanter*OFFSET_LEFT = -10
set $Lower$Back*FUNCTION*Vanter*OFFSET_RIGHT = 10
set $Lower$Back*FUNCTION*Vanter*JUSTIFY = 0
fields 1
expect $Lower$Back*GEOM*width = 140
expect $Lower$Back*GEOM*height = 20

# Umbrel: keeps the first sub-container (pre_skip 1) and deletes the others with the button.
container $Results$Header
container $Results$Row1
container $Results$Row2
function $Results Umbrel
set $Results*FUNCTION*Umbrel*pre_skip = 1
fields 1
expect $Results$Row2*ACTIVE = 1
send $Results*FUNCTION*Umbrel*delete_containers INVOKE
expect $Results$Header*ACTIVE = 1
tree
