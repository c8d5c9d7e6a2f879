#pragma once

#include <Persistence/Forward.h>

namespace OrvUIControls {

using namespace Persistence;

class UtilsPresenting;
class UtilsProviding;
class UtilsRequest;

/// Shared between whoever asks for utilities and the utilities while they show.
using UtilsRequestRef = std::shared_ptr<UtilsRequest>;

} // namespace OrvUIControls
