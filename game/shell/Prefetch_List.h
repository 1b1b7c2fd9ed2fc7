#pragma once
// The pictures a room opens with, listed per patient in the pack (prefetch/ROOM.PATIENT.txt, written at build
// time by building each room), so room selection can have them decoded while its card animates.

#include <string>
#include <string_view>

namespace Prefetch_List {

inline constexpr std::string_view kDirectory = "prefetch";

// "Hospital_View.1.txt": the list's file name in kDirectory.
std::string File_Name(std::string_view room, int patient);

// Hands the pictures `room` opens with for `patient` to the renderer to decode ahead. A hint: silent and
// without effect when there is no list or no renderer to take it.
void Prefetch_Room(std::string_view room, int patient);

}  // namespace Prefetch_List
