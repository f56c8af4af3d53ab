<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="objects" tilewidth="512" tileheight="512" tilecount="92" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0" type="templates/bosses/arena_dragon">
  <image source="objects/bosses_arena_dragon.png" width="512" height="496"/>
 </tile>
 <tile id="1" type="templates/bosses/arena_ghost">
  <image source="objects/bosses_arena_ghost.png" width="512" height="512"/>
 </tile>
 <tile id="2" type="templates/bosses/arena_poppy">
  <image source="objects/bosses_arena_poppy.png" width="512" height="400"/>
 </tile>
 <tile id="3" type="templates/bosses/arena_spider">
  <image source="objects/bosses_arena_spider.png" width="512" height="212"/>
 </tile>
 <tile id="4" type="templates/bosses/arena_titan">
  <image source="objects/bosses_arena_titan.png" width="512" height="512"/>
 </tile>
 <tile id="5" type="templates/bosses/arena_witch">
  <image source="objects/bosses_arena_witch.png" width="512" height="274"/>
 </tile>
 <tile id="6" type="templates/items/chest">
  <image source="objects/items_chest.png" width="32" height="48"/>
 </tile>
 <tile id="7" type="templates/items/coin">
  <image source="objects/items_coin.png" width="18" height="18"/>
 </tile>
 <tile id="8" type="templates/items/coin_line">
  <image source="objects/items_coin_line.png" width="18" height="18"/>
 </tile>
 <tile id="9" type="templates/items/door_win">
  <image source="objects/items_door_win.png" width="52" height="154"/>
 </tile>
 <tile id="10" type="templates/items/heal">
  <image source="objects/items_heal.png" width="18" height="18"/>
 </tile>
 <tile id="11" type="templates/items/item_change_skin">
  <image source="objects/items_item_change_skin.png" width="50" height="126"/>
 </tile>
 <tile id="12" type="templates/items/key">
  <image source="objects/items_key.png" width="32" height="16"/>
 </tile>
 <tile id="13" type="templates/items/rescue_cage">
  <image source="objects/items_rescue_cage.png" width="72" height="180"/>
 </tile>
 <tile id="14" type="templates/items/rescue_cage_archer">
  <image source="objects/items_rescue_cage_archer.png" width="72" height="180"/>
 </tile>
 <tile id="15" type="templates/items/savepoint">
  <image source="objects/items_savepoint.png" width="24" height="126"/>
 </tile>
 <tile id="16" type="templates/items/star">
  <image source="objects/items_star.png" width="26" height="26"/>
 </tile>
 <tile id="17" type="templates/items/weapon_sword">
  <image source="objects/items_weapon_sword.png" width="24" height="24"/>
 </tile>
 <tile id="18" type="templates/level/anchor">
  <image source="objects/level_anchor.png" width="20" height="20"/>
 </tile>
 <tile id="19" type="templates/level/enemy_bee">
  <image source="objects/level_enemy_bee.png" width="52" height="94"/>
 </tile>
 <tile id="20" type="templates/level/enemy_creeper">
  <image source="objects/level_enemy_creeper.png" width="30" height="130"/>
 </tile>
 <tile id="21" type="templates/level/enemy_enderman">
  <image source="objects/level_enemy_enderman.png" width="26" height="162"/>
 </tile>
 <tile id="22" type="templates/level/enemy_enderman_laser">
  <image source="objects/level_enemy_enderman_laser.png" width="26" height="162"/>
 </tile>
 <tile id="23" type="templates/level/enemy_golem">
  <image source="objects/level_enemy_golem.png" width="60" height="146"/>
 </tile>
 <tile id="24" type="templates/level/enemy_piglet">
  <image source="objects/level_enemy_piglet.png" width="80" height="68"/>
 </tile>
 <tile id="25" type="templates/level/enemy_piglet_slide">
  <image source="objects/level_enemy_piglet_slide.png" width="80" height="68"/>
 </tile>
 <tile id="26" type="templates/level/enemy_pigman">
  <image source="objects/level_enemy_pigman.png" width="80" height="136"/>
 </tile>
 <tile id="27" type="templates/level/enemy_skeleton">
  <image source="objects/level_enemy_skeleton.png" width="76" height="126"/>
 </tile>
 <tile id="28" type="templates/level/enemy_spider">
  <image source="objects/level_enemy_spider.png" width="52" height="76"/>
 </tile>
 <tile id="29" type="templates/level/enemy_spider_hanging">
  <image source="objects/level_enemy_spider_hanging.png" width="52" height="76"/>
 </tile>
 <tile id="30" type="templates/level/enemy_zombie">
  <image source="objects/level_enemy_zombie.png" width="52" height="118"/>
 </tile>
 <tile id="31" type="templates/level/item_coin">
  <image source="objects/level_item_coin.png" width="18" height="18"/>
 </tile>
 <tile id="32" type="templates/level/item_health">
  <image source="objects/level_item_health.png" width="18" height="18"/>
 </tile>
 <tile id="33" type="templates/level/item_savepoint">
  <image source="objects/level_item_savepoint.png" width="24" height="126"/>
 </tile>
 <tile id="34" type="templates/level/item_weapon">
  <image source="objects/level_item_weapon.png" width="24" height="24"/>
 </tile>
 <tile id="35" type="templates/level/item_win_door">
  <image source="objects/level_item_win_door.png" width="52" height="154"/>
 </tile>
 <tile id="36" type="templates/level/level_data">
  <image source="objects/level_level_data.png" width="30" height="32"/>
 </tile>
 <tile id="37" type="templates/level/player_point">
  <image source="objects/level_player_point.png" width="42" height="120"/>
 </tile>
 <tile id="38" type="templates/props/bush">
  <image source="objects/props_bush.png" width="52" height="50"/>
 </tile>
 <tile id="39" type="templates/props/fern">
  <image source="objects/props_fern.png" width="54" height="62"/>
 </tile>
 <tile id="40" type="templates/props/flower">
  <image source="objects/props_flower.png" width="22" height="64"/>
 </tile>
 <tile id="41" type="templates/props/rock">
  <image source="objects/props_rock.png" width="40" height="46"/>
 </tile>
 <tile id="42" type="templates/props/vine">
  <image source="objects/props_vine.png" width="24" height="192"/>
 </tile>
 <tile id="43" type="templates/traps/bomb_machine">
  <image source="objects/traps_bomb_machine.png" width="512" height="404"/>
 </tile>
 <tile id="44" type="templates/traps/bomb_spawn">
  <image source="objects/traps_bomb_spawn.png" width="40" height="36"/>
 </tile>
 <tile id="45" type="templates/traps/box">
  <image source="objects/traps_box.png" width="32" height="64"/>
 </tile>
 <tile id="46" type="templates/traps/crossbow">
  <image source="objects/traps_crossbow.png" width="64" height="30"/>
 </tile>
 <tile id="47" type="templates/traps/crossbow_left">
  <image source="objects/traps_crossbow_left.png" width="62" height="30"/>
 </tile>
 <tile id="48" type="templates/traps/electric_door">
  <image source="objects/traps_electric_door.png" width="18" height="160"/>
 </tile>
 <tile id="49" type="templates/traps/electric_door_move">
  <image source="objects/traps_electric_door_move.png" width="18" height="160"/>
 </tile>
 <tile id="50" type="templates/traps/electric_laser">
  <image source="objects/traps_electric_laser.png" width="56" height="32"/>
 </tile>
 <tile id="51" type="templates/traps/fireball">
  <image source="objects/traps_fireball.png" width="24" height="74"/>
 </tile>
 <tile id="52" type="templates/traps/laser">
  <image source="objects/traps_laser.png" width="56" height="32"/>
 </tile>
 <tile id="53" type="templates/traps/laser_switch">
  <image source="objects/traps_laser_switch.png" width="222" height="512"/>
 </tile>
 <tile id="54" type="templates/traps/light_box">
  <image source="objects/traps_light_box.png" width="32" height="64"/>
 </tile>
 <tile id="55" type="templates/traps/plane">
  <image source="objects/traps_plane.png" width="64" height="218"/>
 </tile>
 <tile id="56" type="templates/traps/plane_button">
  <image source="objects/traps_plane_button.png" width="256" height="346"/>
 </tile>
 <tile id="57" type="templates/traps/plane_switch">
  <image source="objects/traps_plane_switch.png" width="512" height="122"/>
 </tile>
 <tile id="58" type="templates/traps/platform_btn">
  <image source="objects/traps_platform_btn.png" width="256" height="26"/>
 </tile>
 <tile id="59" type="templates/traps/rope">
  <image source="objects/traps_rope.png" width="20" height="252"/>
 </tile>
 <tile id="60" type="templates/traps/saw">
  <image source="objects/traps_saw.png" width="256" height="36"/>
 </tile>
 <tile id="61" type="templates/traps/spike_fall">
  <image source="objects/traps_spike_fall.png" width="20" height="58"/>
 </tile>
 <tile id="62" type="templates/traps/spike_switch">
  <image source="objects/traps_spike_switch.png" width="192" height="38"/>
 </tile>
 <tile id="63" type="templates/traps/spike_trap">
  <image source="objects/traps_spike_trap.png" width="32" height="40"/>
 </tile>
 <tile id="64" type="templates/traps/spring">
  <image source="objects/traps_spring.png" width="24" height="32"/>
 </tile>
 <tile id="65" type="templates/traps/stone">
  <image source="objects/traps_stone.png" width="32" height="56"/>
 </tile>
 <tile id="66" type="templates/traps/wheel">
  <image source="objects/traps_wheel.png" width="212" height="32"/>
 </tile>
 <tile id="67" type="templates/traps/wind">
  <image source="objects/traps_wind.png" width="40" height="346"/>
 </tile>
 <tile id="68" type="templates/traps/wind_switch">
  <image source="objects/traps_wind_switch.png" width="204" height="174"/>
 </tile>
 <tile id="69" type="templates/props/anvil">
  <image source="objects/props_anvil.png" width="44" height="48"/>
 </tile>
 <tile id="70" type="templates/props/chain">
  <image source="objects/props_chain.png" width="18" height="182"/>
 </tile>
 <tile id="71" type="templates/props/charred_shrub">
  <image source="objects/props_charred_shrub.png" width="40" height="60"/>
 </tile>
 <tile id="72" type="templates/props/cinder_rock">
  <image source="objects/props_cinder_rock.png" width="40" height="44"/>
 </tile>
 <tile id="73" type="templates/props/crystal">
  <image source="objects/props_crystal.png" width="50" height="98"/>
 </tile>
 <tile id="74" type="templates/props/crystal_small">
  <image source="objects/props_crystal_small.png" width="34" height="60"/>
 </tile>
 <tile id="75" type="templates/props/forge">
  <image source="objects/props_forge.png" width="56" height="154"/>
 </tile>
 <tile id="76" type="templates/props/glowcap">
  <image source="objects/props_glowcap.png" width="38" height="58"/>
 </tile>
 <tile id="77" type="templates/props/obsidian">
  <image source="objects/props_obsidian.png" width="32" height="68"/>
 </tile>
 <tile id="78" type="templates/props/pebbles">
  <image source="objects/props_pebbles.png" width="34" height="24"/>
 </tile>
 <tile id="79" type="templates/props/root_curl">
  <image source="objects/props_root_curl.png" width="52" height="58"/>
 </tile>
 <tile id="80" type="templates/props/root_hang">
  <image source="objects/props_root_hang.png" width="24" height="166"/>
 </tile>
 <tile id="81" type="templates/props/stalactite">
  <image source="objects/props_stalactite.png" width="32" height="128"/>
 </tile>
 <tile id="82" type="templates/props/stalagmite">
  <image source="objects/props_stalagmite.png" width="36" height="106"/>
 </tile>
 <tile id="83" type="templates/props/toadstools">
  <image source="objects/props_toadstools.png" width="38" height="52"/>
 </tile>
 <tile id="84" type="templates/bosses/arena_titan_crumbling">
  <image source="objects/bosses_arena_titan_crumbling.png" width="334" height="512"/>
 </tile>
 <tile id="85" type="templates/items/star_kick">
  <image source="objects/items_star_kick.png" width="30" height="30"/>
 </tile>
 <tile id="86" type="templates/props/hollow_trunk">
  <image source="objects/props_hollow_trunk.png" width="512" height="512"/>
 </tile>
 <tile id="87" type="templates/bosses/arena_hollow">
  <image source="objects/bosses_arena_hollow.png" width="512" height="212"/>
 </tile>
 <tile id="88" type="templates/bosses/arena_pit">
  <image source="objects/bosses_arena_pit.png" width="512" height="512"/>
 </tile>
 <tile id="89" type="templates/bosses/bullet_fan">
  <image source="objects/bosses_bullet_fan.png" width="26" height="66"/>
 </tile>
 <tile id="90" type="templates/bosses/arena_web">
  <image source="objects/bosses_arena_web.png" width="512" height="212"/>
 </tile>
 <tile id="91" type="templates/props/web">
  <image source="objects/props_web.png" width="132" height="364"/>
 </tile>
</tileset>
