#pragma once
// The scale the table is drawn at: the largest that fits the display's
// output with the aspect kept, so the picture is shown pixel for pixel. When
// it changes (start, resize, full screen switch) the pictures are made again
// from the masters kept in memory.

#include "game/GameData.h"
#include "platform/DrawState.h"
#include "render/Graphics.h"
#include "resources/MasterPictures.h"

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace corvane {

inline constexpr double MinTableScale = 0.5;
inline constexpr double MaxTableScale = 4.0; // the masters' own size

// min(outputWidth / tableWidth, outputHeight / tableHeight), kept within
// MinTableScale..MaxTableScale; 1 for an output of no size.
double ScaleForOutput(std::int32_t outputWidth, std::int32_t outputHeight, std::int32_t tableWidth,
                      std::int32_t tableHeight);

// Pictures for a new scale being made on other threads while the table is
// still drawn (and stretched) at the old one.
struct PendingScale {
    double Scale = 0;
    std::future<std::unique_ptr<Graphics>> Made; // null when a master failed
};

struct TableScaling {
    Graphics Base; // the scale-1 pictures LoadGraphics made
    MasterPictures Masters;
    double Scale = 0; // what the drawn pictures are made for; 0: not yet made
    double Asked = 0; // the scale last asked for (Scale may have fallen back to 1)
    PendingScale Pending;
};

// Pictures made at the start, before the display was open, for the scale it
// was expected to ask for.
struct MadeAhead {
    double Scale = 1;
    std::unique_ptr<Graphics> Made; // null at 1, without every master, or when one failed
};

// Makes ahead.Made for ahead.Scale from scaling's Base and Masters.
void MakeAhead(const GameData& g, const TableScaling& scaling, MadeAhead& ahead);

// Takes the pictures made ahead into use when the output asks for their
// scale; returns whether it did (the scale is then made as usual).
bool UseMadeAhead(const GameData& g, std::int32_t outputWidth, std::int32_t outputHeight, MadeAhead& ahead,
                  TableScaling& scaling, Graphics& gfx, DrawState& draw);

// Waits for pictures still being made and drops them: Base and Masters may
// change after it.
void DropPendingScale(TableScaling& scaling);

// The scale the display's output asks for now, made when it differs from the
// last one asked for: at once the first time, else on other threads, taken
// into use by the first call after they are done. Returns whether the
// pictures changed.
bool FollowOutputScale(const GameData& g, std::int32_t outputWidth, std::int32_t outputHeight, TableScaling& scaling,
                       Graphics& gfx, DrawState& draw);

// Makes gfx and the back buffer for scale (from the masters; at 1, or without
// every master, the scale-1 set). Returns the master that failed, if any; the
// table is then left at scale 1.
std::optional<std::string> UseTableScale(const GameData& g, TableScaling& scaling, double scale, Graphics& gfx,
                                         DrawState& draw);

} // namespace corvane
