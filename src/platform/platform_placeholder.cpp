// Replaced by the platform roles.
