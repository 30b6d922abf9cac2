#pragma once

// Marks what a library built with hidden visibility offers to the rest of the process.
#define QUINBAR_EXPORT __attribute__((visibility("default")))
