#pragma once
// The pictures a room opens with, listed per patient in the pack (prefetch/ROOM.PATIENT.txt, written at build
// time by building each room), so room selection can have them decoded and uploaded while its card
// animates, and a room entered without it has them decoded on several cores as it is built.

#include <string>
#include <string_view>

#include "engine/core/texture_cache.h"

namespace Prefetch_List {

inline constexpr std::string_view kDirectory = "prefetch";

// "Hospital_View.1.txt": the list's file name in kDirectory.
std::string File_Name(std::string_view room, int patient);

// Hands the pictures `room` opens with for `patient` to the renderer to decode ahead, for the scene after
// the one being built (Soon) or for the one being built (Now). A hint: silent and without effect when there
// is no list or no renderer to take it (then the list is not even read).
void Prefetch_Room(std::string_view room, int patient, engine::PrefetchUse use = engine::PrefetchUse::Soon);

}  // namespace Prefetch_List
