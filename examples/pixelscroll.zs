# The pixel scroll: Saffel moves its container through the window by whole pixels per field,
# from just outside one edge until it has left by the other, and can fire a trigger on the way:
# a host command, or the director of a named container. Here a ticker crawls in from the right
# and, half-way through, its trigger hides the "LIVE" badge. The window is the host's output,
# 720 x 576 pixels; the current camera decides how many pixels a scene unit takes.
load Saffel
text $Ticker LIVE: river floods
set $Ticker*TRANSFORMATION*SCALING = 0.1 0.1 1
function $Ticker Saffel
container $Live
# Right to left (direction 2) at speed 2, which is 6 pixels a field; the trigger at 50 %.
set $Ticker*FUNCTION*Saffel*Direction = 2
set $Ticker*FUNCTION*Saffel*Speed = 2
set $Ticker*FUNCTION*Saffel*UseTrigger = 1
set $Ticker*FUNCTION*Saffel*TriggerOffset = 50
set $Ticker*FUNCTION*Saffel*Command = 0 $Live*ACTIVE SET 0
# Prepare puts the ticker just outside the right edge (in scene units here) and works out the
# time it takes to cross: (720 + its width in pixels) / 6 pixels / 50 fields a second.
send $Ticker*FUNCTION*Saffel*Prepare INVOKE
expect $Ticker*TRANSFORMATION*POSITION = 51.77699 0 -0.0005569458
expect $Ticker*FUNCTION*Saffel*ScrollTime = 2.82
# It waits there until started.
fields 3
expect $Ticker*TRANSFORMATION*POSITION = 51.77699 0 -0.0005569458
send $Ticker*FUNCTION*Saffel*Start INVOKE
fields 4
expect $Ticker*TRANSFORMATION*POSITION = 48.325188 0 -0.0005569458
# Paused, it holds; continued, it goes on.
send $Ticker*FUNCTION*Saffel*Pause INVOKE
fields 3
expect $Ticker*TRANSFORMATION*POSITION = 48.325188 0 -0.0005569458
send $Ticker*FUNCTION*Saffel*Continue INVOKE
fields 60
expect $Live*ACTIVE = 1
# Half-way the trigger sends its command.
fields 20
expect $Live*ACTIVE = 0
expect-command 0 $Live*ACTIVE SET 0
# Once it has left the window by the left edge it stops.
fields 200
expect $Ticker*TRANSFORMATION*POSITION = -69.89893 0 -0.0005569458
