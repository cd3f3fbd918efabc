# The toggle with stop points, and the stop control. Toggle on $Show$Slot makes two placeholder
# containers ("Show,Slot,A" and "Show,Slot,B"), each holding one object and driven by a
# transition director ("...X") and an object director ("...O"); its push buttons switch between
# them. Stop points of a stage director halt it until it is continued; the stop control Jorunn
# (registered as Plunkard) lets a control application move one stop point through the hub.
load Elmora
load Toggle
load Jorunn
function $Show Elmora
function $Show$Slot Toggle
tree
expect $Show$Slot$Show,Slot,A$current*ACTIVE = 1
expect $Show$Slot$Show,Slot,B$other*ACTIVE = 1

# Switch: A runs out, B runs in with its object, and the names swap.
send $Show$Slot*FUNCTION*Toggle*switch INVOKE
expect-command-part *STAGE*DIRECTOR*Show,Slot,AX START REVERSE
expect $Show$Slot$Show,Slot,A$other*ACTIVE = 1
expect $Show$Slot$Show,Slot,B$current*ACTIVE = 1
send $Show$Slot*FUNCTION*Toggle*switch INVOKE
expect $Show$Slot$Show,Slot,A$current*ACTIVE = 1

# The toggle's own director, named after its container ("Slot"), with two stop points at 1 and
# 2 seconds: its default keyframes press "switch_in" and "out" around each stop.
send SCENE*STAGE ADD Slot
send 1 SCENE*STAGE*DIRECTOR*Slot*EVENT ADD 2 STOP
send 1 SCENE*STAGE*DIRECTOR*Slot*EVENT ADD 1 STOP
send $Show$Slot*FUNCTION*Toggle*default_keyframes INVOKE
expect-gui Stop points not named.
# Named (the events are #45 and #46, as the two lines above answered), the keys are made.
send #45*NAME SET second
send #46*NAME SET first
send $Show$Slot*FUNCTION*Toggle*default_keyframes INVOKE
print SCENE*STAGE*DIRECTOR*Slot*EVENT GET

# Jorunn: the stop point "hold" of the director "Intro", exposed as the field "hold" (seconds).
send SCENE*STAGE ADD Intro
send 1 SCENE*STAGE*DIRECTOR*Intro*EVENT ADD 1 STOP
send 1 SCENE*STAGE*DIRECTOR*Intro*EVENT ADD 3 STOP
send #57*NAME SET hold
send #58*NAME SET hold
function $Show$Stop Jorunn field_id=hold director=Intro stoppoint=hold
set $Show*FUNCTION*Elmora*in = ON hold SET 2.5
expect $Show*FUNCTION*Elmora*error =
print SCENE*STAGE*DIRECTOR*Intro*EVENT GET
expect #57*TIME = 2.5
expect #58*TIME = 3

# An object from the pool: the designer's logo, saved as "MyLogo". It is loaded into both
# placeholders and shown as "other"; the empty object it replaces goes inactive.
scene Pool
container $Logo$label
save $Logo MyLogo
scene Scene
set $Show$Slot*FUNCTION*Toggle*object = MyLogo
expect-command-part *GEOM SET GEOM*MyLogo
expect $Show$Slot$Show,Slot,B$other*ACTIVE = 1
expect $Show$Slot$Show,Slot,B$inactive*ACTIVE = 0
send $Show$Slot*FUNCTION*Toggle*switch INVOKE
expect $Show$Slot$Show,Slot,B$current*GEOM*LOCATION_PATH = GEOM*MyLogo

# Loading the scene again, as an operator may: every plug-in starts anew with its saved values
# on the saved tree. The toggle takes the two placeholders it finds instead of making new ones
# (each keeps its empty object, shown again; the objects it had loaded go), and the stop control registers
# its field with the hub again.
reload
expect $Show$Slot$Show,Slot,A$current*ACTIVE = 1
expect $Show$Slot$Show,Slot,B$other*ACTIVE = 1
expect $Show$Slot*FUNCTION*Toggle*object = MyLogo
set $Show*FUNCTION*Elmora*in = LIST
expect $Show*FUNCTION*Elmora*result = hold:#59*FUNCTION*Plunkard*time:float:0:1000000::Stop\n
set $Show*FUNCTION*Elmora*in = ON hold SET 4
expect $Show*FUNCTION*Elmora*error =
expect #57*TIME = 4
send $Show$Slot*FUNCTION*Toggle*switch INVOKE
expect-command-part *STAGE*DIRECTOR*Show,Slot,AX START REVERSE
expect $Show$Slot$Show,Slot,A$other*ACTIVE = 1
