#pragma once

#include <QString>
#include <cstddef>

#include "clean_failure.h"

// The details of a clean's result: each failed file's path, and under it
// why it could not be deleted. A text field of millions of lines would take
// the window down with it, so at most `limit` files are listed and the rest
// counted.
QString failure_details(const kestrune::FailureList& failures, std::size_t limit = 1000);
