// The engine's entry and start-up.
#pragma once

// The program's main path: starts the console services, lays out memory, creates
// the engine services, hands over to the application and runs the frame loop.
[[noreturn]] void EngineMain(int argc, char** argv);
// The start-up of EngineMain, up to and including the application's AppInit.
void EngineStartUp(int argc, char** argv);
// One turn of the frame loop.
void EngineFrame();
// The engine services created after the memory layout.
void EngineInit();
