# The shape viewer: Istrel, a geometry plug-in, reads a shape file (data/star_house.shp,
# a star and a house with its chimney) and hands the host filled meshes of its rings, which the
# host draws. Scene units are pixels.
load Istrel
geometry $Shapes Istrel
set $Shapes*GEOM*file_name = data/star_house.shp
expect-log Reading data/star_house.shp... OK\nTesselating ... OK
render 640 480 shapes.png

# A file that cannot be opened builds nothing, and says so.
set $Shapes*GEOM*file_name = data/no_such_file.shp
expect-log Reading data/no_such_file.shp...failed: Cannot open shapefile.
