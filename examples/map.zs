# An E00 map: the reader Rastor on $Map reads the coverage file (the Four Corners states of the
# United States, in data/four_corners.e00) and hands its arcs and states to the
# renderers below it: Wembry draws the borders as lines, Wrexal fills the polygons of one state.
load Rastor
load Wembry
load Wrexal
function $Map Rastor
set $Map*FUNCTION*Rastor*file_name = data/four_corners.e00
# The reader lists the states it found, with their polygons.
expect $Map*FUNCTION*Rastor*states_desc =  1. Arizona (4)\n 2. Colorado (3)\n 3. New Mexico (5)\n 4. Utah (2)\n

# Every border, two pixels wide.
geometry $Map$Borders Wembry
set $Map$Borders*GEOM*line_width = 2

# Utah filled: the state is found by the start of its name.
geometry $Map$Utah Wrexal
set $Map$Utah*GEOM*state_name = ut
send $Map$Utah*GEOM*search INVOKE
expect $Map$Utah*GEOM*state_name = Utah
expect $Map$Utah*GEOM*state_num = 4

fields 1
render 640 480 map.png

# The renderers work out their containers' boxes while they draw: the box actions Nyland on the
# borders' container sizes a frame to the drawn map in the field after the frame.
load Nyland
container $Frame
function $Map$Borders Nyland
set $Map$Borders*FUNCTION*Nyland*commands = %container[$Frame]*TRANSFORMATION*SCALING SET %dx %dy 1
fields 1
expect $Frame*TRANSFORMATION*SCALING = 510.4 426.8 1
