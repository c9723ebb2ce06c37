#pragma once
// The mouse buttons the form's handlers and the editor tell apart.

enum class TButton { Left, Right, Middle };
