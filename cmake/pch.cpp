// The source of a target whose only product is a precompiled header (cmake/pch.cmake).
