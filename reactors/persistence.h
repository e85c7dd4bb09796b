// The persistent reactors of a document, which its drawing keeps in one record.
#pragma once

class CVyVLRManager;

/// Rewrites the record. Throws `OdError` when the drawing refuses it.
void SaveManagerReactors(CVyVLRManager& manager);

/// Makes the reactors of the record again: all of them or, when it is damaged, none.
void LoadPersistentReactors(CVyVLRManager& manager);
