// simple tank
model Tank "A tank"
  parameter Real area = 0.5;
  Real level(start = 1);
equation
  der(level) = -0.1 * level / area; /* outflow */
end Tank;
