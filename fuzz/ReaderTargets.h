// Bodies of the libFuzzer targets over the files the game reads besides its saves, callable
// from ordinary tests too. Each hands the bytes to the reader the game uses, through a file
// in the process's scratch folder where the game reads a file, and returns 0; it aborts on a
// fault: an exception the reader does not promise, an error that does not name the file, or
// an accepted input the game could not work with.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The bytes as the --remote-settings file: read as a program run reads it, served by the
// settings store, and written into the game's remote config.
int FuzzRemoteSettings(const std::uint8_t* data, std::size_t size);

// The bytes as an --input-script file.
int FuzzInputScript(const std::uint8_t* data, std::size_t size);

// The bytes as the ad network's tuning file (AdNetwork.json in the data folder) of a bot run;
// an accepted tuning then loads and shows an interstitial and a rewarded video, which must end
// within the times the tuning gives.
int FuzzAdTuning(const std::uint8_t* data, std::size_t size);

// The bytes as a scene file: read and its objects built, as a scene load does before the
// objects wake.
int FuzzSceneReader(const std::uint8_t* data, std::size_t size);

// The bytes as a resource file: a template (its objects built as an instantiation does before
// they wake, and its authored fields read as the game reads them from a template), and, when it
// names a settings type, that settings object.
int FuzzResourceReader(const std::uint8_t* data, std::size_t size);

// The bytes as mesh parameters: the mesh generated through the mesh loader.
int FuzzMeshParams(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
