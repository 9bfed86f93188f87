#pragma once
// The publisher layer's section of the state report: the host, every host call of the run in
// order (method, arguments, real time) and the region service's answers.
namespace ll {

void RegisterPublisherState();

}  // namespace ll
