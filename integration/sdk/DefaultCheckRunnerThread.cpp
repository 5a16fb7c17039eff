/*
 * Selects the check on a worker; a program links just one DefaultCheckRunner definition.
 */
#include "integration/sdk/AnalyticsSdk.h"

namespace Integration::Sdk {

CheckRunner DefaultCheckRunner() {
  return CheckRunner::Thread;
}

}  // namespace Integration::Sdk
