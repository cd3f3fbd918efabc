# The demo scene: a plug-in on a container, driven by host commands as a control application would.
load Probe
container $Show$Lower
text $Show$Lower$Title Hello
function $Show$Lower Probe
tree
set $Show$Lower*FUNCTION*Probe*count = 12
expect $Show$Lower*FUNCTION*Probe*count = 12
expect-log probe: changed 2 12
set $Show$Lower$Title*GEOM*TEXT = Good evening
expect $Show$Lower$Title*GEOM*TEXT = Good evening
send $Show$Lower*FUNCTION*Probe*ping INVOKE
expect-log probe: action 1
fields 1
