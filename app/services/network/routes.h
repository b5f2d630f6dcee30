#pragma once

#include "app/services/network/connection_attempt.h"

namespace Services {

// Connects the attempt's socket to its destination: directly or through its proxy, and then secured if it asks for
// that. Not one byte of what the destination sends is consumed.
int ConnectToDestination(ConnectionAttempt& attempt);

} // namespace Services
