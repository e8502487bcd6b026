#pragma once

// The exit codes of the batch commands besides 0, the same for every command. Here, in the
// lowest layer that has a batch command, so that the render-form command and the shell's share them.
namespace exitcodes {

constexpr int kFailed = 1;  // the command ran and failed; its message says why
constexpr int kUsageError = 2;  // a word that is no command, or a command given wrong arguments

}  // namespace exitcodes
