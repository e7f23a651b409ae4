// What the application provides to the engine's start-up and frame loop.
#pragma once

// The application's name (the first text of its configuration).
const char* AppGetName();
// Creates the application's named heap aliases and fixed heaps.
void InitApplicationMemory();
// Adds the application's first flow object; runs after the engine services exist.
void AppInit();
// One frame of updating and rendering.
void AppUpdate();
void AppRender();
