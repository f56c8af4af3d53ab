<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="terrain" tilewidth="32" tileheight="32" tilecount="9" columns="3">
 <image source="../art/terrain.png" width="96" height="96"/>
</tileset>
