#pragma once

namespace Rodoriz {
class RodorizWC;
}

namespace App {

class Host;

/// Gives the window its menu bar. The host must outlive the window.
void installMainMenu(Host& host, Rodoriz::RodorizWC& controller);

} // namespace App
