#pragma once
// The forms the main window's menu items open (see src/shell/FormRegistry.h).
void registerForms();
