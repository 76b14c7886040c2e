/*
 * Registers the hub component; its raise operations are inline in the header.
 */
#include "puzzle/GameEventsProvider.h"

#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(GameEventsProvider);
