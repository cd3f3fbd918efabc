# The cloth: Cloth simulates a sheet pinned along its container's left edge, a flag on a pole,
# under gravity and a turbulent wind, and draws it with OpenGL. Scene units are pixels.
load Cloth
container $Flag
set $Flag*TRANSFORMATION*POSITION = -160 -40 0
geometry $Flag Cloth
# A flag 320 wide and 200 high on a grid of 24 x 16 nodes.
set $Flag*GEOM*UScale = 320
set $Flag*GEOM*Vanter = 200
set $Flag*GEOM*TesselateU = 24
set $Flag*GEOM*TesselateV = 16
send $Flag*GEOM*init INVOKE
expect $Flag*GEOM*TesselateU = 24
# Wind blowing along the flag and a little towards the viewer.
set $Flag*GEOM*windx = 4
set $Flag*GEOM*windz = 1
set $Flag*GEOM*turbFact = 1
fields 150
render 640 480 cloth.png
