// The reading screens and their rules are added here.
