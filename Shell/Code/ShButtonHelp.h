// Button help: a strip of button pictures with their hint texts, built right to left as
// string and sprite children of a container.
#pragma once

class CShObjContainer;
class CTable;

// 1 when built; 0 without parameters or "Buttons".
int CreateButtonHelp(CShObjContainer* pContainer, CTable* pParams);
