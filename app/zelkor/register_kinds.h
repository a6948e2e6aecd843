#pragma once
class CZelkDocManager;

// Registers the four document templates in the order of the "New" list.
// The program hands it to the application: the core names no kind.
void RegisterKinds(CZelkDocManager* manager);
