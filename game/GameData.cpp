/*
 * Fixes a game's options, card tables and layout at construction. Members initialise in
 * declaration order, so Layout must stay declared ahead of HumanRowX, DeckX and DeckY, which take
 * their starting values from it.
 */
#include "game/GameData.h"

#include "game/CardModel.h"

namespace corvane {

GameData::GameData(const PlayOptions& options)
    : PlayerCount(options.PlayerCount),
      Partnerships(options.Partnerships),
      SlowAnimation(options.SlowAnimation),
      Resolution(options.Resolution),
      ScreenWidth(options.ScreenWidth),
      ScreenHeight(options.ScreenHeight),
      FullScreen(options.FullScreen),
      UseVidMem(options.UseVidMem),
      PakFileName(options.PakFileName),
      Levels(options.Levels),
      Cards(BuildCardTable()),
      Layout(ComputeLayout(options)),
      HumanRowX(Layout.HandX[0]),
      DeckX(Layout.DeckX),
      DeckY(Layout.DeckY)
{
}

} // namespace corvane
