# Parameter, geometry and material controls: three fields of one hub that reach into the scene.
# Rendal writes its input into any property of its container (here the y scaling, then the
# text), Varden swaps its container's library geometry, Farrow sets a library material.
load Elmora
load Rendal
load Varden
load Farrow
function $Show Elmora

# Rendal maps 0..100 onto a scaling of 0..1 for the bar's height.
text $Show$Bar 0
function $Show$Bar Rendal field_id=height
set $Show$Bar*FUNCTION*Rendal*parameter = TRANSFORMATION*SCALING*Y
set $Show$Bar*FUNCTION*Rendal*normalize = 1
set $Show$Bar*FUNCTION*Rendal*value_max = 1
set $Show*FUNCTION*Elmora*in = ON height SET 50
expect-command-part *TRANSFORMATION*SCALING*Y SET 0.5
expect $Show$Bar*TRANSFORMATION*SCALING = 1 0.5 1
# Outside the input range the value goes on proportionally.
set $Show*FUNCTION*Elmora*in = ON height SET 150
expect $Show$Bar*TRANSFORMATION*SCALING = 1 1.5 1
# An input that is no number is refused; the scaling stays.
set $Show*FUNCTION*Elmora*in = ON height SET tall
expect $Show*FUNCTION*Elmora*error = Elmora error. Value 'tall' refused: field id 'height' takes a number from 0 to 100.\n
expect $Show$Bar*TRANSFORMATION*SCALING = 1 1.5 1

# The same control as a text field with a prefix (type 0 is text).
set $Show$Bar*FUNCTION*Rendal*normalize = 0
set $Show$Bar*FUNCTION*Rendal*type = 0
set $Show$Bar*FUNCTION*Rendal*parameter = GEOM*TEXT
set $Show$Bar*FUNCTION*Rendal*prefix = No.\s
set $Show*FUNCTION*Elmora*in = ON height SET 7
expect $Show$Bar*GEOM*TEXT = No. 7

# Farrow: the field is named after the field id with ".material" behind.
container $Show$Car
function $Show$Car Farrow field_id=car
set $Show*FUNCTION*Elmora*in = ON car.material SET Tamblin/Neon/neon.0
expect-command-part *MATERIAL SET MATERIAL*Tamblin/Neon/neon.0
expect $Show$Car*MATERIAL = MATERIAL*Tamblin/Neon/neon.0
# A value that is already a material location is taken as it is.
set $Show*FUNCTION*Elmora*in = ON car.material SET MATERIAL*Chrome/dark
expect $Show$Car*MATERIAL = MATERIAL*Chrome/dark

# Varden: values are library geometries below its prefix. The designer's library logo, made in
# a scene of its own and saved into the object pool as "logos/home".
scene Library
text $home HOME
save $home logos/home
scene Scene
container $Show$Logo
function $Show$Logo Varden field_id=logo
set $Show$Logo*FUNCTION*Varden*geom_prefix = GEOM*logos/
set $Show*FUNCTION*Elmora*in = ON logo SET home
expect-command-part *GEOM SET GEOM*logos/home
expect $Show*FUNCTION*Elmora*error =
expect $Show$Logo*GEOM*LOCATION_PATH = GEOM*logos/home
