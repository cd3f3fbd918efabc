#pragma once
// The wrappers of the objects that shape how a container looks: transformations, alpha, key,
// material, render expert, texture, images, fonts, masks, clippers, window masks and
// geo-references.
#include "sdk/font.h"
#include "sdk/image.h"
#include "sdk/mask.h"
#include "sdk/material.h"
#include "sdk/texture.h"
#include "sdk/transformation.h"
