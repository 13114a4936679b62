// Lets a target exist before its first source file does.
