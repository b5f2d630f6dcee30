#include "common/rand.h"

#include <random>

uint32_t CRyvRand::Rand()
{
    thread_local std::minstd_rand generator(std::random_device{}());
    return generator();
}
