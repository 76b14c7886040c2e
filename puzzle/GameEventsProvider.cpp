/*
 * Registers the gameplay event hub as a component; the raise operations themselves are inline in
 * the header.
 */
#include "puzzle/GameEventsProvider.h"

#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(GameEventsProvider);
