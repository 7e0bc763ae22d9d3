-- Generated rock walls.
--
-- A wall object whose graphic representation holds a construction command, such as
--
--   string constrCmd RockWall("", 3)
--
-- gets its picture from these recipes when the room is built. Each recipe paints the rock texture over
-- the wall's cells, cuts a ragged outline with a lit rim, and dresses the border with the edge and
-- inner-corner frames chosen by each cell's neighbours. The art is drawn for 30-pixel cells: every path
-- names its "/x30" folder, and the builder scales the frames to the room's own cell size.
--
-- The random numbers come from the object's seed, so a wall looks the same every time it is built.

local kRock = "Graphics/Envir/x30/rock/"
local kWhite = 255

-- The texture, tinted by (red, green, blue), cut to the cells with a wandering outline and shaded as a
-- bevel lit from the upper left.
local function RockBody(b, look, red, green, blue)
   b:SetTiling(0, 0, Enums.tb_tile)
   local d = b:GetDX()
   -- In and out of the cell border, per side: bottom, top, left, right.
   b:SetOffset(0.15 * d, 0.1 * d, 0.08 * d, 0.08 * d, 0.1 * d, 0.1 * d, 0.1 * d, 0.1 * d)
   b:SetFluffyness(0.3 * d, 0.08 * d, 0.3 * d, 0.08 * d, 0.3 * d, 0.08 * d, 0.3 * d, 0.08 * d)
   b:SetBevelingDists(0.08 * d, 0.2 * d, 0.08 * d, 0.3 * d, 0.08 * d, 0.25 * d, 0.08 * d, 0.25 * d)
   b:CreateTile(kRock .. look .. "rock-tile.png", false, red, green, blue)
   b:CutMaskByShape(127)
   b:CreatePerimeters()
   b:ExCoFlPerimeters(true)
   b:DistFlPerimeters()
   b:ExCoMask(127)
   b:CutMaskByFluffy(127)
   b:SetBevelingLight(1.0, 0.1, 0.25)
   b:SetBevelingToLight(-1, -1, -1)
   b:SetBevelingToFront(0, 0, -1)
   b:Bevel()
end

-- The border: one edge frame per border cell (15 frames by neighbour code) and a corner frame in each
-- inner corner, each picked at random from `variants` numbered sets (edges0, edges1, ...).
local function RockBorder(b, look, variants)
   b:ComposeEdgesExact(kRock .. look .. "edges", kRock .. look .. "corners", variants, false, kWhite, kWhite, kWhite)
end

function beginProcGen()
end

-- Plain rock. `look` is "" for the painted world and "VR-" for rooms shown in virtual reality.
function RockWall(look, variants)
   local elems = CGrElBuilder_GetActElemBuilder()
   local b = CGrElBuilder_GetActImgBuilder()
   elems:NewSprite()
   b:CreateWorkingImage()
   RockBody(b, look, kWhite, kWhite, kWhite)
   RockBorder(b, look, variants)
   b:CommitWorkingImage()
   elems:EndSprite()
end

-- Rock of a living reef: bits of coral and shell scattered over a third of the wall, each half sunk
-- in sand, drawn from the top down so that the lower ones overlap the upper.
function ReefWall(look, variants)
   local elems = CGrElBuilder_GetActElemBuilder()
   local b = CGrElBuilder_GetActImgBuilder()
   elems:NewSprite()
   b:CreateWorkingImage()
   RockBody(b, look, kWhite, kWhite, kWhite)
   b:ClearStringParams()
   b:RegStringParam(0, "Graphics/Envir/x30/scatter/reef")
   b:RegStringParam(1, "Graphics/Envir/x30/cover/sand")
   b:ClearSpritesList()
   b:RndSpritesToList(0.3)
   b:CoverListBottoms()
   b:AddSpritesListUpDown()
   b:ClearSpritesList()
   RockBorder(b, look, variants)
   b:CommitWorkingImage()
   elems:EndSprite()
end

-- A loose thing of the room (a stone, a shell, a lump of metal): the rock's body alone, in its own
-- tint, with the ragged lit outline but no border frames.
function Stone(look, red, green, blue)
   local elems = CGrElBuilder_GetActElemBuilder()
   local b = CGrElBuilder_GetActImgBuilder()
   elems:NewSprite()
   b:CreateWorkingImage()
   RockBody(b, look, red, green, blue)
   b:CommitWorkingImage()
   elems:EndSprite()
end
