// The operating-system description of the device, as the platform reports it: on Android a
// text such as "Android OS 9 / API-28 (PKQ1.180904.001/V10.2.3.0)", on a desktop the system's
// name, release and machine ("Linux 6.1.0 x86_64"). For logs and device checks; read once and
// kept, since it does not change during a run. Depends on nothing.
#pragma once

#include <string>

namespace engine {

// The description of the system the program runs on; never empty.
const std::string& OperatingSystemDescription();

}  // namespace engine
