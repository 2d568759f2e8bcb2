#pragma once
// Whether ApplicationInfo::OpenURL also hands https links to the desktop's browser
// (xdg-open, started by fork and exec with the link as its one argument: no shell,
// so nothing in a link can run as a command). The windowed game switches it on;
// headless runs and tests only log and remember the links.

namespace engine {

void SetLinksOpenOnDesktop(bool opens);  // for the whole process: it has a desktop or not
bool LinksOpenOnDesktop();

}  // namespace engine
