#pragma once
class CZelkDocManager;

// Registers the four document templates in the order of the "New" list.
void RegisterDocTemplates(CZelkDocManager* manager);
