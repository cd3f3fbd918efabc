# Geoposition: the control Corvin takes a city as "name,longitude,latitude", writes the name
# into its container's label and hands the coordinates to the positioning plug-in Caddrel, which
# places the pin on a map.
load Elmora
load Corvin
# Caddrel is an outside plug-in; only its two coordinates matter here.
stub Caddrel function latitude:float longitude:float
function $Show Elmora
text $Show$Pin
function $Show$Pin Caddrel
function $Show$Pin Corvin field_id=city

# The field is named "<field id>.Choose_city".
set $Show*FUNCTION*Elmora*in = ON city.Choose_city SET Zurich,8.54,47.37
expect $Show$Pin*GEOM*TEXT = Zurich
expect-command-part *FUNCTION*Caddrel*longitude SET 8.540000
expect $Show$Pin*FUNCTION*Caddrel*longitude = 8.54
expect $Show$Pin*FUNCTION*Caddrel*latitude = 47.37

# A name alone moves nothing; the pin keeps its place.
set $Show*FUNCTION*Elmora*in = ON city.Choose_city SET Bern
expect $Show$Pin*GEOM*TEXT = Bern
expect $Show$Pin*FUNCTION*Caddrel*longitude = 8.54

# A number that does not read to its end counts as far as it reads, a missing one as 0.
set $Show*FUNCTION*Elmora*in = ON city.Choose_city SET Oslo, -10.75e0x,north
expect $Show$Pin*GEOM*TEXT = Oslo
expect $Show$Pin*FUNCTION*Caddrel*longitude = -10.75
expect $Show$Pin*FUNCTION*Caddrel*latitude = 0
