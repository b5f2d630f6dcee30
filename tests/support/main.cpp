/*
 * Runs the linked GoogleTest tests in a process isolated beforehand.
 */
#include "tests/support/environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing_support::IsolateProcess();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
