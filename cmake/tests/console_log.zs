# A hub's log line, written through the console stream buffer that the hub carries, reaches the
# log stream whether or not the host has a console.
load Elmora
container $Board
function $Board Elmora
set $Board*FUNCTION*Elmora*in = on home GET
expect-log Unrecognized command: on
