#pragma once
// The file by which a folder says it holds the generated asset pack. The build writes every picture of the
// pack and its tests decode each one, so a picture found in that folder (or its 2x folder) is read without
// recomputing its PNG checksums, a fifth of its decoding; a picture from anywhere else is checked in full.

namespace engine::media {

inline constexpr const char* kPackMarkFile = "pack.id";
inline constexpr const char* kPackMarkText =
    "The generated asset pack of Pavrelo: its pictures were written and checked by the build.\n";

}  // namespace engine::media
