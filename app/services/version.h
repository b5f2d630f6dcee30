/*
 * Names the program and gives the build number that the version check compares.
 */
#pragma once

inline constexpr char16_t kProgramName[] = u"Ryv PDA";
inline constexpr int kBuildNumber = 2101;
