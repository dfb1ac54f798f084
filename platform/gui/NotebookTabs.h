#pragma once

class wxNotebook;

// The notebook's tabs take `pixels` of room on each side of their labels, whatever the
// desktop's theme gives them.
void SetTabSidePadding(wxNotebook* notebook, int pixels);
