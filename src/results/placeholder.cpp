// The results screens and their rules are added here.
