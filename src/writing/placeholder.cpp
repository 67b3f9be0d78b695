// The writing screens and their rules are added here.
