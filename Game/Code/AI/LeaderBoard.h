// A row of the tournament leader board and its sort.
#pragma once

struct structSort1 {
  int value;        // chips
  int value2;       // second key: minus the finishing place
  int value3;       // the table's session index
  int value4;       // the player's peer id, -1 for a roster player
  const char* ptr;  // the name
};

// Rows with the most chips first, ties by value2 descending; equal rows keep their order.
void gDoSort1(structSort1* rows, int n);
