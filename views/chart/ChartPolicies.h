#pragma once

namespace weft {

// Has view states make the chart's layout and drawing policies for chart tabs.
void InstallChartPolicies();

}  // namespace weft
