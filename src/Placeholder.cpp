// Keeps the game library non-empty until the first subsystem lands.
namespace Tindrel {}
