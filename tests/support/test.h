/*
 * Gathers the common test helpers and namespaces, and makes GoogleTest print a CRyvString as
 * quoted UTF-8.
 */
#pragma once

// What every test file includes.

#include "common/string.h"
#include "tests/support/program_folder.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const CRyvString& text, std::ostream* out)
{
    *out << '"' << text.ToUtf8() << '"';
}

using namespace testing_support;
using namespace std::chrono_literals;
